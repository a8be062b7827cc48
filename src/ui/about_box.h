#pragma once

#include <QDialog>

namespace lumifolio {

// About Lumifolio: the program's icon, name and version.
class AboutBox : public QDialog {
    Q_OBJECT
public:
    explicit AboutBox(const QString &iconFile, QWidget *parent = nullptr);
};

} // namespace lumifolio
