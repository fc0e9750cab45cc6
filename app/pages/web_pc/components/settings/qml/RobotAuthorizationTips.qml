// The tips under an authorisation: the app's policy and terms, since when it is active, and that it cannot
// read or send messages as the user. A policy address other than http or https is drawn plain and inert.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.WebPc.Settings

Column {
    id: tips
    property var app: ({})
    readonly property string since: app.json ? AppDialogs.activeSince(app.json) : ""
    topPadding: 16
    spacing: 10

    component Line: Row {
        id: line
        property int glyph: 0
        default property alias content: slot.data
        spacing: 8
        width: tips.width
        KvlIcon { codePoint: line.glyph; size: 16; color: Theme.tokens.colors.icon03 }
        Item {
            id: slot
            width: line.width - 24
            height: Math.max(15, childrenRect.height)
        }
    }
    component Policy: Text {
        id: policy
        property string address: ""
        readonly property bool opens: AppDialogs.policyOpens(address)
        textFormat: Text.PlainText
        font { family: Theme.controls.fontFamily; pixelSize: 12 }
        color: opens ? Theme.tokens.colors.primary02 : Theme.tokens.colors.text03
        MouseArea {
            anchors.fill: parent
            enabled: policy.opens
            cursorShape: policy.opens ? Qt.PointingHandCursor : Qt.ArrowCursor
            onClicked: AppDialogs.openPolicy(policy.address, policy.text)
        }
    }

    Line {
        glyph: 0xF21F
        Flow {
            objectName: "robotAgreementLine"
            width: parent.width
            Text {
                text: (tips.app.name || "") + " "
                textFormat: Text.PlainText
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            Policy { objectName: "privacyPolicyLink"; text: Tr.wpiPrivacyPolicy; address: tips.app.privacyPolicy || "" }
            Text {
                text: Tr.wpiAgreementAnd
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
            Policy { objectName: "termsLink"; text: Tr.wpiTermsOfService; address: tips.app.termsOfService || "" }
            Text {
                text: Tr.wpiAgreementTail
                font { family: Theme.controls.fontFamily; pixelSize: 12 }
                color: Theme.tokens.colors.text03
            }
        }
    }
    Line {
        objectName: "activeSinceLine"
        visible: tips.since !== ""
        glyph: 0xF16B
        Text {
            width: parent.width
            text: tips.since
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
    Line {
        glyph: 0xF124
        Text {
            width: parent.width
            wrapMode: Text.Wrap
            text: Tr.wpiCannotRead
            font { family: Theme.controls.fontFamily; pixelSize: 12 }
            color: Theme.tokens.colors.text03
        }
    }
}
