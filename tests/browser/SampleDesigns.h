// The designs the browser tests, screenshots and benchmark look at, written by the document
// code: label sheets, a postcard, a design of several sheets, a template, a long name, and
// damaged files (cut short, a thumbnail count that lies, empty).
#pragma once

#include <string>
#include <vector>

struct SampleDesign {
    std::string name;
    bool readable; // the browser shows it
    bool isTemplate;
};

const std::vector<SampleDesign>& SampleDesignList();
// Writes every sample into the folder (which must exist).
void WriteSampleDesigns(const std::string& folder);
// The folder of the committed samples.
std::string SampleDesignFolder();
// Where a sample's count of page pictures stands: the int, the banner, the version, four ints
// and the face table (count and the fixture's two names) come first.
size_t SampleThumbnailCountOffset();
