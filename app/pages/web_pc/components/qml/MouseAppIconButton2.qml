// The delete action at the end of a row: the design icon button with the close glyph, mini and tertiary.
import QtQuick
import Korvella.Design

AppIconButton2 {
    property var onTap: null
    glyph: 61938
    size: ButtonStyle.ButtonSize.Mini
    variant: ButtonStyle.AppIconVariant.Tertiary
    tapHandler: onTap
}
