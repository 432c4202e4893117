// The Style page's font list: the face names of the installed fonts.
#pragma once

#include <afxdlgs.h>

class CFontComboBox : public CComboBox {
public:
    CFontComboBox() = default;

protected:
    // Fills the list once, as the control is attached to its dialog item, and makes the open list
    // as wide as the longest name.
    void PreSubclassWindow() override;
};
