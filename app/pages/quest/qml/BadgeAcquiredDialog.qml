// Announces an earned badge: one dialog per badge event, closed by "I Got It", its close button or a tap outside.
import QtQuick
import Korvella.Design
import Korvella.Components
import Korvella.L10n
import Korvella.Quest

QtObject {
    id: launcher
    // The dialog for one badge; its result completes when it closes.
    function show(badgeName, icon) {
        return DialogHost.showDialogRoute({
            childSource: Qt.resolvedUrl("BadgeAcquiredContent.qml"),
            childProperties: { badgeName: badgeName, icon: icon },
            padding: { left: 24, top: 32, right: 24, bottom: 24 },
            width: 420,
            maxHeight: 660,
            showDialogClose: true,
            button: { type: "oneCancel", cancelText: Tr.badgeGotIt,
                      cancelBorderColor: Theme.tokens.colors.schemesOutlineSubtle, onCancel: function() {} }
        })
    }
    readonly property Connections events: Connections {
        target: CommunityGuide
        function onBadgeAcquired(name, icon) { launcher.show(name, icon) }
    }
}
