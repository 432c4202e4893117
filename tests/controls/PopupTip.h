// Resting the pointer on a colour popup's cell, and waiting in steps of whatever modal loop runs
// for the cell's tooltip to show.
#pragma once

#include <functional>
#include <string>

class CColorPopup;

// Puts the pointer on the cell and moves the mouse there through the message queue, then looks
// up to 100 times, 20 ms apart, whether the tooltip shows; calls done with TRUE and the tip's
// text, or with FALSE when it never showed.
void RestOnCellUntilTipShows(CColorPopup* pPopup, int nCell,
                             std::function<void(bool bShown, const std::u16string& text)> done);
