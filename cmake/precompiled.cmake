# Precompiled headers. Most of the build's time went into parsing the same Qt
# and standard headers again for each file; they are compiled once for each
# kind of target (Qt Core alone, Qt Widgets, and the test programs with
# GoogleTest) by a small target of that kind, and the other targets of the
# kind reuse that work. A target whose flags differ from its host's simply
# parses the headers itself (GCC ignores a header it cannot use), so the
# result is the same either way; -Winvalid-pch says when that happens.
option(TARVELO_PCH "Precompile the Qt and standard headers most files include" ON)

set(tarvelo_pch_standard <algorithm> <array> <functional> <memory> <optional> <vector>)
set(tarvelo_pch_core
  ${tarvelo_pch_standard}
  <QByteArray> <QDate> <QDateTime> <QDir> <QFile> <QFileInfo> <QList> <QObject>
  <QString> <QStringList>)
set(tarvelo_pch_widgets
  ${tarvelo_pch_core}
  <QAction> <QApplication> <QComboBox> <QLabel> <QLineEdit> <QPainter> <QPixmap>
  <QPushButton> <QTimer> <QWidget>)
set(tarvelo_pch_tests ${tarvelo_pch_widgets} <gtest/gtest.h>)

# tarvelo_precompile(<target> CORE|WIDGETS|TESTS)
function(tarvelo_precompile target kind)
  if(NOT TARVELO_PCH)
    return()
  endif()
  string(TOLOWER ${kind} kind)
  target_precompile_headers(${target} REUSE_FROM tarvelo_pch_${kind})
endfunction()

if(TARVELO_PCH)
  add_compile_options(-Winvalid-pch)
  # Each host is a library of one empty file with the usage requirements of
  # its kind, so that its flags and definitions are those of that kind.
  add_library(tarvelo_pch_core STATIC ${CMAKE_CURRENT_LIST_DIR}/vide.cpp)
  target_link_libraries(tarvelo_pch_core PRIVATE tarvelo_services Qt6::Core)
  target_precompile_headers(tarvelo_pch_core PRIVATE ${tarvelo_pch_core})

  add_library(tarvelo_pch_widgets STATIC ${CMAKE_CURRENT_LIST_DIR}/vide.cpp)
  target_link_libraries(tarvelo_pch_widgets PRIVATE tarvelo_services Qt6::Widgets)
  target_precompile_headers(tarvelo_pch_widgets PRIVATE ${tarvelo_pch_widgets})
endif()

# The tests' host needs GoogleTest, found with the tests only.
function(tarvelo_pch_tests_host)
  if(NOT TARVELO_PCH)
    return()
  endif()
  add_library(tarvelo_pch_tests STATIC ${CMAKE_CURRENT_FUNCTION_LIST_DIR}/vide.cpp)
  # Without Qt Test: its definitions name each test's own folder, and a
  # header compiled with one of them serves no other folder.
  target_link_libraries(tarvelo_pch_tests PRIVATE tarvelo_services Qt6::Widgets GTest::gtest)
  target_precompile_headers(tarvelo_pch_tests PRIVATE ${tarvelo_pch_tests})
  tarvelo_test_code(tarvelo_pch_tests)
endfunction()
