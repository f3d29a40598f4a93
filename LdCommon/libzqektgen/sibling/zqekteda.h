// libzqekteda's station instance database, system object and other-station reader.
#pragma once
#include <zqekteda/zqekteda.h>
