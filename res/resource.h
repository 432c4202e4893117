// Identifiers of the module's resources, shared by the resource script and the code.
#pragma once

// The toolbar picture (16 x 16, 24 bits).
#define IDB_TOOLBAR 31605
