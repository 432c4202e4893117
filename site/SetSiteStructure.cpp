// The host hands in its description of the project's pages; the tree is rebuilt from it each time.
#include "core/OrlenthExtension.h"

void COrlenthExtension::SetSiteStructure(LPCTSTR lpszText) {
    m_siteStructure.Parse(lpszText);
}
