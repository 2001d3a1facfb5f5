// The check the dialog layout tests share: which texts of a laid-out window (labels, buttons,
// check boxes, radio buttons, group boxes, tabs) do not fit their control.
#pragma once

#include <string>
#include <vector>

class QWidget;

// The visible texts under root that do not fit: "text (needed > room)" or "text (height h)".
std::vector<std::string> ClippedTexts(QWidget* root);
