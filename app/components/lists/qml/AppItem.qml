// The country-code chip of phone-number fields: code and dialling code, then a chevron.
import QtQuick
import Korvella.Design

Item {
    id: root
    // {code, dialCode}
    property var country: ({ code: "", dialCode: "" })
    property real fontSize: 14
    property bool showBorder: true
    property bool mobileBrowser: false
    implicitWidth: run.implicitWidth + 13
    implicitHeight: run.implicitHeight + (mobileBrowser ? 34 : 30)

    Rectangle {
        anchors.fill: parent
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: root.showBorder ? Theme.tokens.colors.border02 : "transparent"
    }
    Row {
        id: run
        x: 8
        anchors.verticalCenter: parent.verticalCenter
        spacing: 4
        LayoutMirroring.enabled: false
        Text {
            objectName: "countryCode"
            text: root.country.code + root.country.dialCode
            font.pixelSize: root.fontSize
            color: Theme.tokens.colors.text01
        }
        KvlIcon {
            anchors.verticalCenter: parent.verticalCenter
            codePoint: root.mobileBrowser ? 0xF26E : 0xF28F
            size: 16
            color: Theme.tokens.colors.icon04
        }
    }
}
