// Small steps of the program's start shared by the game and the tools that
// start its window (the play-through driver, the start-up benchmark).
#pragma once

#include <QIcon>

class QCoreApplication;
class QTranslator;
class QWidget;
class ResourceTable;

// Loads Qt's own French texts (standard buttons, context menus, the command
// line's help) into `traduction` and installs it in `app`. Returns false when
// Qt's translations are not installed: Qt's texts then stay in English.
bool installerTraductionQt(QCoreApplication& app, QTranslator& traduction);

// The application icon, from the "MAINICON" entry.
QIcon iconeApplication(const ResourceTable& resources);
// Places a top-level window in the middle of its screen.
void centrerSurEcran(QWidget& window);
