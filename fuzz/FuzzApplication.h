// The application object a reader may need, made once: a large design or picture shows the wait
// cursor while it is read, as the program does under its own application object.
#pragma once

// Makes the application object when there is none yet. It is held by the targets' start
// (FuzzApplication.cpp), as the program's start holds its own.
void EnsureFuzzApplication();
