// Small text operations for the pictures the resources draw as SVG.
#pragma once

#include <string>

// Every occurrence of from in text replaced by to.
std::string ReplaceAll(std::string text, const std::string& from, const std::string& to);
