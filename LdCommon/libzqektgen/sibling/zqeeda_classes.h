// libzqeeda's small shared classes (table shells, file map, CSV files).
#pragma once
#include <zqeeda/zqeeda_classes.h>
