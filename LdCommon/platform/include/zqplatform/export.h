// Symbol visibility of the project's shared libraries: everything is hidden
// unless marked ZQ_API.
#pragma once
#define ZQ_API __attribute__((visibility("default")))
