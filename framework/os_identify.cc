// Operating-system identification from the distribution's release file.
#include "framework/base_component.h"

void CBaseCmp::IdentifyOs() {}
