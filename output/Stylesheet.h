// The two halves of the stylesheet GetCSS returns: the base rules for every window width, then
// the media blocks that switch layout at the menu's breakpoint and carry the sliding modes.
#pragma once

#include <afx.h>

class COrlenthExtension;

void AppendBaseRules(CString& css, const COrlenthExtension& menu);
void AppendModeRules(CString& css, const COrlenthExtension& menu);
