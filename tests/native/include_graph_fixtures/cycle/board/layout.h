#include "saved/file.h"
