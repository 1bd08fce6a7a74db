#include "wildlife/AreaManager.h"
