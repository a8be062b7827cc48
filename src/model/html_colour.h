#pragma once

#include <QString>
#include <QtGlobal>

#include <optional>

namespace lumifolio {

// A stored colour (0x00BBGGRR, as colour dialogs and the saved defaults hold it) as #RRGGBB.
QString toHtmlColour(quint32 colour);

// The reverse, for colours typed as #RRGGBB; nothing when the text is not of that form.
std::optional<quint32> fromHtmlColour(const QString &text);

} // namespace lumifolio
