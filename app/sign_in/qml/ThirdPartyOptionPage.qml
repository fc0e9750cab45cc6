// An outside identity linked to no account: link it to an existing account or create a new one.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

SignUpScaffold {
    objectName: "thirdPartyOptionPage"
    backButton: false
    spacing: 16
    ThirdPartyModel { id: option }
    Item { width: 1; height: 40 }
    Image {
        anchors.horizontalCenter: parent.horizontalCenter
        width: 125; height: 99
        fillMode: Image.PreserveAspectFit
        source: "assets/svg/Logo icon.svg"
        sourceSize: Qt.size(125, 99)
    }
    PageTitle { text: Tr.signInProductName; size: 36; horizontalAlignment: Text.AlignHCenter }
    Text {
        width: parent.width
        wrapMode: Text.Wrap
        horizontalAlignment: Text.AlignHCenter
        text: Tr.thirdPartyLinkHint
        font.family: Theme.controls.fontFamily
        font.pixelSize: 14
        color: Theme.tokens.colors.text03
    }
    AppFilledButton {
        objectName: "bindExistingAccount"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.bindExistingAccount
        pressHandler: () => option.bindExisting()
    }
    AppOutlinedButton {
        objectName: "directlyCreate"
        width: parent.width
        size: ButtonStyle.ButtonSize.Large
        label: Tr.directlyCreate
        pressHandler: () => option.createDirectly()
    }
}
