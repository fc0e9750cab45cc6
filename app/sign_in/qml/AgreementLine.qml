// The sentence with the document links; on the desktop each opens in the browser.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.SignIn

Text {
    id: line
    // 0 sign-in, 1 sign-up, 2 wallet import.
    property int type: 0
    objectName: "agreementLine"
    width: parent ? parent.width : 320
    wrapMode: Text.Wrap
    textFormat: Text.StyledText
    font.family: Theme.controls.fontFamily
    font.pixelSize: 14
    color: Theme.tokens.colors.text02
    linkColor: Theme.tokens.colors.bluePrimary
    text: SignInText.agreementMarkup(type)
    onLinkActivated: link => SignInText.openDocument(link)
}
