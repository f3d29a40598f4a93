// libzqeeda's project file-path service (CZQEFilePath).
#pragma once
#include <zqeeda/zqeeda_path.h>
