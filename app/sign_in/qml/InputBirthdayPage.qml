// The wizard's birthday step, the other page that creates the account: the birth date from the picker, then
// "Create".
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    id: page
    objectName: "inputBirthdayPage"
    readonly property alias model: birthday
    readonly property alias picker: picker
    BirthdayModel { id: birthday }
    PageTitle { text: Tr.whatsYourAge }
    Rectangle {
        objectName: "birthDateLine"
        width: parent.width
        height: 48
        radius: 8
        color: "transparent"
        border.width: 1
        border.color: Theme.tokens.colors.border01
        Text {
            objectName: "birthDateText"
            anchors.verticalCenter: parent.verticalCenter
            x: 12
            width: parent.width - 24
            elide: Text.ElideRight
            text: birthday.hasDate ? birthday.dateText : Tr.selectYourBirthDate
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: birthday.hasDate ? Theme.tokens.colors.text01 : Theme.tokens.colors.text04
        }
        MouseArea {
            anchors.fill: parent
            cursorShape: Qt.PointingHandCursor
            onClicked: picker.open()
        }
    }
    AppFilledButton {
        objectName: "birthdayCreate"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.authCreate
        pressHandler: () => birthday.create()
    }
    BirthDatePickerSheet {
        id: picker
        model: birthday
        parent: page
    }
}
