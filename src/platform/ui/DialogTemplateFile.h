// A source file of dialog templates names the functions that register them, once, beside them:
//     const DialogTemplateFile kTemplateFile({&RegisterGridDialogTemplate});
// The program calls such a function when it first makes one of the dialogs; whatever goes over
// every template of the program calls them all through RegisterEveryDialogTemplate.
#pragma once

#include <initializer_list>
#include <source_location>
#include <string>
#include <vector>

class DialogTemplateFile {
public:
    explicit DialogTemplateFile(std::initializer_list<void (*)()> registrations,
                                std::source_location where = std::source_location::current());
};

// Calls every function a file named: each template of the program is then registered.
void RegisterEveryDialogTemplate();
// The source files that named their functions, each as its compiler was given it.
std::vector<std::string> DialogTemplateFiles();
