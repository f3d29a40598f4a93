// libzqeeda's reference tables, tag definitions and station database.
#pragma once
#include <zqeeda/zqeeda_ref.h>
