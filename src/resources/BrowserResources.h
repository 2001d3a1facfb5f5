// Registers the browsers' strings, their pages, the bookmark dialog and the trees' pictures.
// Each dialog of the browsers calls it before it is made; it runs once.
#pragma once

void RegisterBrowserResources();
