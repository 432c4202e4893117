// The toolbar picture of the module: a 16 x 16, 24-bit bitmap resource.
#pragma once

constexpr int IDB_TOOLBAR = 31605;
