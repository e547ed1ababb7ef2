// Small steps of the program's start shared by the game and the tools that
// start its window (the play-through driver, the start-up benchmark).
#pragma once

#include <QIcon>

class QWidget;
class ResourceTable;

// The application icon, from the "MAINICON" entry.
QIcon iconeApplication(const ResourceTable& resources);
// Places a top-level window in the middle of its screen.
void centrerSurEcran(QWidget& window);
