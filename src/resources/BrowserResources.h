// Registers the browsers' strings, the document file page, the bookmark dialog and the folder
// tree's pictures. Each dialog of the browsers calls it before it is made; it runs once.
#pragma once

void RegisterBrowserResources();
