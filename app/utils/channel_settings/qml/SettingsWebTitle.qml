// The headings the desktop settings panels and dialogs share: the panel title, its subtitle, the dialog title.
import QtQuick
import Korvella.Design

Text {
    id: heading
    enum Kind { PanelTitle, PanelSubtitle, DialogTitle }
    property int kind: SettingsWebTitle.Kind.PanelTitle
    readonly property var colors: Theme.tokens.colors
    textFormat: Text.PlainText
    wrapMode: Text.Wrap
    font.family: Theme.controls.fontFamily
    font.pixelSize: kind === SettingsWebTitle.Kind.PanelTitle ? 24 : kind === SettingsWebTitle.Kind.DialogTitle ? 20 : 14
    font.weight: kind === SettingsWebTitle.Kind.PanelSubtitle ? 400 : 600
    lineHeight: kind === SettingsWebTitle.Kind.PanelTitle ? 1.33 : kind === SettingsWebTitle.Kind.DialogTitle ? 1.4 : 1.43
    color: kind === SettingsWebTitle.Kind.PanelTitle ? colors.text02
         : kind === SettingsWebTitle.Kind.DialogTitle ? colors.text01 : colors.text03
    // The dialog title's spacing: 4 above, 12 below.
    topPadding: kind === SettingsWebTitle.Kind.DialogTitle ? 4 : 0
    bottomPadding: kind === SettingsWebTitle.Kind.DialogTitle ? 12 : 0
}
