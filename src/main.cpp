// Vexarin: makes the application object and runs it.
#include "app/VexaroApp.h"
#include "platform/ui/WinApp.h"

int main(int argc, char** argv) {
    CVexaroApp app;
    return AfxWinMain(argc, argv);
}
