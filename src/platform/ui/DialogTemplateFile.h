// A source file of dialog templates names the functions that register them, once, beside them:
//     const DialogTemplateFile kTemplateFile({&RegisterGridDialogTemplate});
// The program calls such a function when it first makes one of the dialogs; whatever goes over
// every template of the program calls them all through RegisterEveryDialogTemplate.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

class DialogTemplateFile {
public:
    // The file is taken where the object is defined. Both compilers we build with know the
    // builtin, while clang's std::source_location does not work with the standard library here.
    explicit DialogTemplateFile(std::initializer_list<void (*)()> registrations,
                                const char* file = __builtin_FILE());
};

// Calls every function a file named: each template of the program is then registered.
void RegisterEveryDialogTemplate();
// The source files that named their functions, each as its compiler was given it.
std::vector<std::string> DialogTemplateFiles();
