// Every public header of libzqektgen. C++ only: C hosts include the C
// headers they need (check.h, path.h, seq.h, text.h, tuning.h) directly.
#pragma once
#ifndef __cplusplus
#error \
    "zqektgen/zqektgen.h is a C++ header; C hosts use check.h, path.h, seq.h, text.h and tuning.h"
#endif
#include "zqektgen/frame.h"
#include "zqektgen/inst.h"
#include "zqektgen/cnct.h"
#include "zqektgen/ref.h"
#include "zqektgen/tuning.h"
#include "zqektgen/text.h"
#include "zqektgen/check.h"
#include "zqektgen/seq.h"
#include "zqektgen/path.h"
#include "zqektgen/classes.h"
