// A box showing the hour and minute of a time, with a clock glyph.
import QtQuick
import Korvella.Components

SelectFieldBox {
    property date value: new Date()
    text: FormatHelpers.hM(value)
    glyph: 0xF298
}
