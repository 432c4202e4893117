// Placeholder until the preview work lands.
#include "core/OrlenthExtension.h"

void COrlenthExtension::Draw(HDC, const RECT*) {}
void COrlenthExtension::GetMinimumSize(int& nWidth, int& nHeight) {
    nWidth = 10;
    nHeight = m_nItemHeight;
}
void COrlenthExtension::DrawCaret(CDC*, int, int, COLORREF) {}
