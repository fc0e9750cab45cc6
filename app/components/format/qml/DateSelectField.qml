// A box showing a date in the long form of the current language, with a calendar glyph.
import QtQuick
import Korvella.Components

SelectFieldBox {
    property date value: new Date()
    text: FormatHelpers.ymd(value)
    glyph: 0xF12C
}
