// A row whose tap runs an action that may hand back a pending result; while it is pending the leading piece is
// a 28 px spinner and further taps do nothing.
import QtQuick
import Korvella.Design
import Korvella.Components

AutoLoadingButton {
    id: control

    property string title: ""
    property string subtitle: ""
    property Component leading: null
    property int leadingIcon: 0
    property Component trailing: null
    property bool rounded: false
    property bool defaultHeight: true
    property var disabledRow: undefined

    implicitWidth: row.implicitWidth
    implicitHeight: row.implicitHeight
    focusPolicy: Qt.NoFocus
    background: null

    contentItem: ListItem {
        id: row
        title: control.title
        subtitle: control.subtitle
        trailing: control.trailing
        rounded: control.rounded
        defaultHeight: control.defaultHeight
        disabled: control.disabledRow
        leadingIcon: control.autoLoading ? 0 : control.leadingIcon
        leading: control.autoLoading ? spinner : control.leading
        tapHandler: control.disabled ? null : function() { control.trigger() }
    }
    Component {
        id: spinner
        LoadingIndicator2 { objectName: "rowSpinner"; size: 28; color: Theme.tokens.colors.icon02; width: 28; height: 28 }
    }
}
