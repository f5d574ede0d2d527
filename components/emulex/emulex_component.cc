// Emulex component.
#include "components/emulex/emulex_component.h"
