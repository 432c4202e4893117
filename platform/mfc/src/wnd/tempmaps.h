// The temporary wrappers of each handle map, dropped together when a message loop goes idle.
#pragma once

void AfxDropTemporaryWindows();
void AfxDropTemporaryDcs();
void AfxDropTemporaryGdiObjects();
