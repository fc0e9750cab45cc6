// A page's top bar: the back arrow (asking first while `formState` holds changes or `confirmBack` is set),
// the title, and one text action.
import QtQuick
import Korvella.Design
import Korvella.Components

Item {
    id: bar
    property string title: ""
    property string actionText: ""
    property bool actionEnabled: true
    property var formState: null
    property bool confirmBack: false
    signal action()

    implicitHeight: 56
    width: parent ? parent.width : 0

    ConditionalBackButton {
        id: back
        objectName: "pageBack"
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        formState: bar.formState
        unchanged: !bar.confirmBack
    }
    Text {
        objectName: "pageTitle"
        anchors.centerIn: parent
        width: parent.width - 200
        horizontalAlignment: Text.AlignHCenter
        elide: Text.ElideRight
        text: bar.title
        textFormat: Text.PlainText
        font { family: Theme.controls.fontFamily; pixelSize: 17; weight: Font.DemiBold }
        color: Theme.tokens.colors.text01
    }
    AppTextButton {
        objectName: "pageAction"
        visible: bar.actionText.length > 0
        anchors { right: parent.right; rightMargin: 12; verticalCenter: parent.verticalCenter }
        label: bar.actionText
        enabled: bar.actionEnabled
        pressHandler: () => bar.action()
    }
}
