// The code page of a project's texts: the description is JSON, so names and
// texts are UTF-8 in every file that build writes. The program and the
// scripting hosts step through them by that code page, whatever the
// process locale.
#pragma once

namespace zqtool {

constexpr unsigned int kProjectCodePage = 65001;  // UTF-8

// Makes the library step through texts by the project's code page. 0, or -1
// when the platform layer does not know it.
int useProjectCodePage();

}  // namespace zqtool
