#pragma once

#include <QCommandLineOption>
#include <QList>
#include <QString>

namespace lumifolio {

// The options of "lumifolio-cli build", each with what it does in the user's language: the
// parser takes them and the usage lists them, so an option and its help are written once.
QList<QCommandLineOption> buildOptions();

// The usage: how the command is called, then every option with its help.
QString cliUsage();

} // namespace lumifolio
