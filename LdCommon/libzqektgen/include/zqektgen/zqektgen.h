// Every public header of libzqektgen.
#pragma once
#if __has_include("zqektgen/frame.h")
#include "zqektgen/frame.h"
#endif
#if __has_include("zqektgen/inst.h")
#include "zqektgen/inst.h"
#endif
#if __has_include("zqektgen/cnct.h")
#include "zqektgen/cnct.h"
#endif
#if __has_include("zqektgen/ref.h")
#include "zqektgen/ref.h"
#endif
#if __has_include("zqektgen/tuning.h")
#include "zqektgen/tuning.h"
#endif
#if __has_include("zqektgen/text.h")
#include "zqektgen/text.h"
#endif
#if __has_include("zqektgen/check.h")
#include "zqektgen/check.h"
#endif
#if __has_include("zqektgen/seq.h")
#include "zqektgen/seq.h"
#endif
#if __has_include("zqektgen/path.h")
#include "zqektgen/path.h"
#endif
#if __has_include("zqektgen/classes.h")
#include "zqektgen/classes.h"
#endif
