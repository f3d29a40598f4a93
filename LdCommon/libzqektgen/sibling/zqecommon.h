// libzqecommon's allocator, file handles, file copy and message buffer.
#pragma once
#include <zqecommon/zqecommon.h>
