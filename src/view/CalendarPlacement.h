// How the calendar command lays out the calendars it makes: the grid that gives them the
// largest size in the cell, and the month (or week) each of them starts at.
#pragma once

#include "engine/DPoint.h"
#include "view/InsertPartKinds.h"

struct CalendarGrid {
    int columns = 1;
    int rows = 1;
    double size = 0.0;
};

// n calendars in a cell of width x height. One takes half the smaller side; more take the
// column count whose square fills 0.8 of the cell best (a tie goes on to more columns, the first
// smaller square ends the search), at 0.9 of that square and never above half the smaller side.
CalendarGrid ChooseCalendarGrid(int n, double width, double height);

// The start of the k-th calendar after the first: months step by k, half months by halves, a
// week by 7 k days. False for a week whose start is not a date from 1900 on.
bool StepCalendarStart(const CalendarStart& first, int k, CalendarStart& out);

// Where the a-th calendar of a grid of size s goes, relative to a calendar at the cell's centre
// corner: the move that puts its cell of the grid in place.
DPoint CalendarGridOffset(int a, int columns, int rows, double s);
