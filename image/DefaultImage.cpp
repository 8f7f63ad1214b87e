#include "image/ConfigImage.h"
