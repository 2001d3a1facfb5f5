/*
 * Supplies the run-time class data that lets FakeSheetView be created dynamically.
 */
#include "FakeSheetView.h"

IMPLEMENT_DYNCREATE(FakeSheetView, CView)
