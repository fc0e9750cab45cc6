// The QML plugins of the screens after the sign-in: registered when the first of those screens opens, not at load,
// so that the sign-in screen's plugin scans read none of their metadata.
#pragma once

#include <QtCore/QString>
#include <QtCore/QStringList>
#include <QtCore/QtPlugin>

#include <span>

namespace korvella::app {

using ScreenPluginFunction = const QStaticPlugin (*)();

// Written by the build: one function for each plugin of a module the sign-in screen does not import.
std::span<const ScreenPluginFunction> screenPluginFunctions();

// Written by the build: the resource path of each module the sign-in screen imports ("/Korvella/SignIn/").
std::span<const QString> signInModulePaths();

// Whether the address of a route's screen lies in a module the sign-in screen imports.
bool isSignInScreen(const QString& screen);

// Registers the screens' plugins, once in a run; answers the class names it registered (none after the first call).
QStringList registerScreenPlugins(std::span<const ScreenPluginFunction> functions = screenPluginFunctions());

}  // namespace korvella::app
