// The tool bar a control bar is docked in at an edge of the frame.
#pragma once

#include <QtWidgets/QToolBar>

class DockedBarHolder : public QToolBar {
public:
    explicit DockedBarHolder(QWidget* parent) : QToolBar(parent) {}

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    bool ShowsExtension() const;
};
