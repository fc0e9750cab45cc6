// Account deletion: the conditions with their marks, the community transfer and the final confirmation.
// On the desktop a 420-wide card in a dialog.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Settings

Rectangle {
    id: card
    objectName: "deleteAccountCard"
    implicitWidth: 420
    implicitHeight: column.implicitHeight + 48
    radius: 16
    color: Theme.tokens.colors.background01
    DeleteAccountModel { id: deletion }

    Column {
        id: column
        x: 24; y: 24
        width: parent.width - 48
        spacing: 16
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            text: Tr.deleteAccount
            font.family: Theme.controls.fontFamily
            font.pixelSize: 20
            font.weight: Font.DemiBold
            color: Theme.tokens.colors.text01
        }
        Text {
            width: parent.width
            horizontalAlignment: Text.AlignHCenter
            wrapMode: Text.Wrap
            text: Tr.deletionHeading
            font.family: Theme.controls.fontFamily
            font.pixelSize: 14
            color: Theme.tokens.colors.text02
        }
        ConditionRow {
            objectName: "safeCondition"
            width: parent.width
            met: deletion.isSafe
            title: Tr.accountSecure
            subtitle: Tr.accountSecureDetail
        }
        ConditionRow {
            objectName: "communityCondition"
            width: parent.width
            met: deletion.ownsNoCommunity
            title: Tr.noCommunityLeft
            subtitle: Tr.noCommunityDetail
            actionText: deletion.ownsNoCommunity ? "" : Tr.pendingCommunity
            onActionTriggered: deletion.pendingCommunity()
        }
        ConditionRow {
            objectName: "appsNotice"
            visible: deletion.hasApps
            width: parent.width
            warning: true
            title: Tr.applicationAssets
            subtitle: Tr.noCommunityDetail
            actionText: Tr.checkApplicationAssets
            onActionTriggered: deletion.openApplications()
        }
        Row {
            width: parent.width
            spacing: 12
            AppOutlinedButton {
                objectName: "deletionCancel"
                width: (parent.width - 12) / 2
                label: Tr.accountCancel
                pressHandler: () => DialogHost.popRoute(card, false)
            }
            AppFilledButton {
                objectName: "deleteAccountButton"
                width: (parent.width - 12) / 2
                variant: ButtonStyle.FilledVariant.Dangerous
                label: Tr.deleteAccount
                pressHandler: deletion.canDelete ? () => deletion.confirmDeletion() : null
            }
        }
    }
}
