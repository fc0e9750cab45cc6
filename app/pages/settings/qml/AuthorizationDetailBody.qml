// One authorised application: icon, date, description, policy links, the permissions it holds and, fixed at the
// foot, the withdrawal.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Item {
    id: body
    // What AuthorizedAppsModel.application gives.
    required property var app
    required property AuthorizedAppsModel apps
    property bool desktop: FormRules.desktopForm
    // The desktop heading's back arrow.
    signal back()
    property bool permissionsExpanded: false
    readonly property real blockWidth: desktop ? Math.min(764, width - 64) : width - 32

    Flickable {
        id: scroll
        objectName: "authDetailScroll"
        anchors { top: parent.top; left: parent.left; right: parent.right; bottom: foot.top }
        contentHeight: column.implicitHeight + 24
        boundsBehavior: Flickable.StopAtBounds
        clip: true
        Column {
            id: column
            x: (scroll.width - body.blockWidth) / 2
            y: body.desktop ? 20 : 16
            width: body.blockWidth
            spacing: 12
            Item {
                objectName: "authDetailHeading"
                visible: body.desktop
                width: parent.width
                height: 36
                KvlIcon {
                    id: backArrow
                    anchors.verticalCenter: parent.verticalCenter
                    codePoint: 0xF1DC
                    rotation: 180
                    size: 20
                    color: Theme.tokens.colors.icon01
                }
                Text {
                    anchors { left: backArrow.right; leftMargin: 8; right: parent.right; verticalCenter: parent.verticalCenter }
                    text: body.app.name || ""
                    textFormat: Text.PlainText
                    elide: Text.ElideRight
                    maximumLineCount: 1
                    font.family: Theme.controls.fontFamily
                    font.pixelSize: 24
                    font.weight: Font.DemiBold
                    color: Theme.tokens.colors.text01
                }
                MouseArea {
                    objectName: "authDetailBack"
                    anchors.fill: parent
                    cursorShape: Qt.PointingHandCursor
                    onClicked: body.back()
                }
            }
            AppIconTile {
                anchors.horizontalCenter: parent.horizontalCenter
                width: body.desktop ? 92 : 80
                height: width
                radius: 24
                source: body.app.icon || ""
                name: body.app.name || ""
            }
            Text {
                visible: body.desktop
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: body.app.name || ""
                textFormat: Text.PlainText
                elide: Text.ElideRight
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            Text {
                objectName: "authDetailDate"
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                text: body.app.authorizedOn || ""
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 13
                color: Theme.tokens.colors.text03
            }
            Text {
                objectName: "authDetailDescription"
                visible: (body.app.description || "") !== ""
                width: parent.width
                horizontalAlignment: body.desktop ? Text.AlignHCenter : Text.AlignLeft
                wrapMode: Text.Wrap
                text: body.app.description || ""
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                color: Theme.tokens.colors.text02
            }
            Text {
                text: Tr.authPermissionsAndPolicies
                topPadding: 8
                textFormat: Text.PlainText
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: Theme.tokens.colors.text01
            }
            FormSection {
                width: parent.width
                ListItemWithChevron {
                    objectName: "authTerms"
                    title: Tr.authTermsOfService
                    disabled: !body.app.termsUsable
                    tapHandler: () => body.apps.openPolicy(body.app.terms, Tr.authTermsOfService)
                }
                ListItemWithChevron {
                    objectName: "authPrivacy"
                    title: Tr.authPrivacyPolicy
                    disabled: !body.app.privacyUsable
                    tapHandler: () => body.apps.openPolicy(body.app.privacy, Tr.authPrivacyPolicy)
                }
                AuthorizationPermissionRow {
                    objectName: "authPermissionRow"
                    labels: body.app.permissions || []
                    expanded: body.permissionsExpanded
                    sideInset: body.desktop ? 16 : 12
                    onToggled: body.permissionsExpanded = !body.permissionsExpanded
                }
            }
        }
    }
    Column {
        id: foot
        anchors { bottom: parent.bottom; bottomMargin: 24; horizontalCenter: parent.horizontalCenter }
        width: body.blockWidth
        spacing: 8
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.authNoLongerUse
            textFormat: Text.PlainText
            font.family: Theme.controls.fontFamily
            font.pixelSize: 13
            color: Theme.tokens.colors.text03
        }
        AppFilledButton {
            objectName: "authRevoke"
            width: parent.width
            variant: ButtonStyle.FilledVariant.Dangerous
            label: Tr.authRevoke
            pressHandler: () => body.apps.confirmRevoke(body.app.appId)
        }
    }
}
