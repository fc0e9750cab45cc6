// The desktop home's centre pane for one community: the banner that collapses into a 44 high bar, the "Invite"
// block, the circle and event rows, the favourites and the channels, with "@NEW" pointing at unread mentions
// out of view; the banned view or the welcome view in its place when there is nothing to list.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Home.Components
import Korvella.Quest

Rectangle {
    id: root
    property alias communityId: pane.communityId
    readonly property alias controller: pane
    readonly property appColors colors: Theme.tokens.colors
    readonly property string fontFamily: Theme.controls.fontFamily
    // A visitor sees no owner's guide.
    property bool visitor: false
    // The invite sheet of the community (with the channel, "" for none); shown by whoever holds the sheets.
    signal inviteSheetRequested(string channelId)
    signal screenRequested(string what, string channelId)
    objectName: "channelListPane"
    color: colors.schemesSurfaceContainerHomeList
    clip: true

    ChannelListController {
        id: pane
        paneWidth: root.width
        onInviteSheetRequested: (channelId) => root.inviteSheetRequested(channelId)
        onScreenRequested: (what, channelId) => root.screenRequested(what, channelId)
        onInvitationRefused: (message) => DialogHost.showConfirmationRoute({ subtitle: message, showCancel: false,
                                                                             dangerous: false,
                                                                             barrierDismissible: true })
        onCopyChannelRequested: (channelId, name) => root.openCopyDialog(channelId, name)
        onDataChanged: root.revision++
        onLayoutChanged: root.revision++
    }
    property int revision: 0

    // The source of the copy dialog that is open.
    property string copySourceId: ""
    property string copySourceName: ""
    function openCopyDialog(channelId, name) {
        copySourceId = channelId
        copySourceName = name
        return dialogs().openCopyDialog(Tr.copyChannelTitle)
    }
    // After the user confirmed in the delete prompt.
    function requestDelete(channelId) {
        return DialogHost.showDeleteChannelDialog(pane.channelName(channelId), () => pane.deleteChannel(channelId))
    }
    // The community sheet: the name's tap outside the desktop layout, the header menu's "Community Settings" on it.
    function openCommunitySheet() {
        return dialogs().openCommunitySheet(pane.communityName)
    }
    // The community sheet and the copy dialog, made from their file at the first opening of either; then kept.
    property Item dialogsMade: null
    function dialogs() {
        if (!dialogsMade)
            dialogsMade = Qt.createComponent(Qt.resolvedUrl("ChannelListDialogs.qml")).createObject(root, { pane: root })
        return dialogsMade
    }
    // Made from its file at the first tap, so that the pane does not compile the community sheets before one
    // opens; then kept.
    property Item sheetsMade: null
    function sheets() {
        if (!sheetsMade)
            sheetsMade = Qt.createComponent("qrc:/qt-project.org/imports/Korvella/Components/CommunitySheetLauncher.qml")
                         .createObject(root)
        return sheetsMade
    }

    // ---- no community ----
    Loader {
        anchors.centerIn: parent
        width: parent.width - 60
        active: pane.view === "empty"
        sourceComponent: Column {
            objectName: "channelPaneWelcome"
            spacing: 12
            Image {
                anchors.horizontalCenter: parent.horizontalCenter
                width: 160; height: 160
                sourceSize: Qt.size(160, 160)
                source: "qrc:/qt-project.org/imports/Korvella/Components/assets/svg/Celebrate_Light.svg"
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.channelPaneWelcomeTitle
                font.family: Theme.controls.fontFamily
                font.pixelSize: 20
                font.weight: Font.DemiBold
                color: root.colors.schemesOnSurface
            }
            Text {
                width: parent.width
                horizontalAlignment: Text.AlignHCenter
                wrapMode: Text.Wrap
                text: Tr.channelPaneWelcomeBody
                font.family: Theme.controls.fontFamily
                font.pixelSize: 14
                font.weight: Font.DemiBold
                color: root.colors.text04
            }
            AppFilledButton {
                width: parent.width - 18
                anchors.horizontalCenter: parent.horizontalCenter
                size: ButtonStyle.ButtonSize.Large
                label: Tr.channelPaneCreateCommunity
                pressHandler: () => root.screenRequested("createCommunity", "")
            }
            AppOutlinedButton {
                width: parent.width - 18
                anchors.horizontalCenter: parent.horizontalCenter
                size: ButtonStyle.ButtonSize.Large
                label: Tr.channelPaneJoinCommunity
                pressHandler: () => root.screenRequested("joinCommunity", "")
            }
        }
    }

    // ---- banned ----
    Loader {
        anchors.fill: parent
        active: pane.view === "banned"
        // By URL, so that a community the user is not banned from does not load the view.
        Component.onCompleted: setSource(Qt.resolvedUrl("CommunityBannedView.qml"), { pane: root.controller })
        onLoaded: item.appealRequested.connect(() => root.screenRequested("appeal", ""))
    }

    // ---- the list ----
    ListView {
        id: list
        objectName: "channelList"
        visible: pane.view === "list"
        anchors.fill: parent
        boundsBehavior: Flickable.StopAtBounds
        model: pane.rows
        // The view places rows it has not built by estimate, so the offset is taken from the top row it shows.
        readonly property real scrollOffset: {
            root.revision
            const index = indexAt(0, contentY + 1)
            const item = index >= 0 ? itemAtIndex(index) : null
            if (item)
                return pane.rowStart(index) + (contentY - item.y)
            return headerItem ? contentY - headerItem.y : contentY - originY
        }

        header: Column {
            width: list.width
            Item { width: 1; height: root.width / 2 + 8 }
            Column {
                id: guide
                objectName: "guideBlock"
                width: parent.width
                topPadding: 12
                bottomPadding: 12
                leftPadding: 16
                rightPadding: 16
                spacing: 12
                onHeightChanged: pane.guideHeight = height
                Component.onCompleted: pane.guideHeight = height
                // The filled button's look drawn by one item: the full control was a tenth of the pane's first frame.
                KvlLightButton {
                    objectName: "paneInviteButton"
                    width: guide.width - 32
                    label: Tr.channelPaneInvite
                    leadingGlyph: 0xF1C0
                    focusOnPress: true
                    // At rest the theme's ready colour set; the rule only while the button is used.
                    colors: !hovered && !visualFocus && !pressed
                            ? Theme.tokens.buttons.filledPrimary
                            : ButtonStyle.filled(Theme.tokens, ButtonStyle.FilledVariant.Primary, false, hovered,
                                                 visualFocus, pressed)
                    onClicked: pane.invite()
                }
                // The owner's guide while it is unfinished.
                CommunityGuideStatusPanel {
                    width: guide.width - 32
                    communityId: pane.communityId
                    visitor: root.visitor
                }
                // The member's claim-role banner, loaded by address: the feature's module is not this one's.
                Loader {
                    objectName: "claimRolePanelSlot"
                    visible: item !== null && item.shown
                    width: guide.width - 32
                    source: "qrc:/qt-project.org/imports/Korvella/ClaimRoles/ClaimRolePanel.qml"
                    onLoaded: {
                        item.communityId = Qt.binding(() => pane.communityId)
                        item.visitor = Qt.binding(() => root.visitor)
                    }
                }
            }
        }
        footer: Item { width: 1; height: 8 }
        // After the model, as bindings are applied in the order written: a delegate given first makes the view a
        // model of its own, which the rows' model then replaces, disconnecting it by signal names at every show.
        delegate: rowDelegate
    }
    Component {
        id: rowDelegate
        ChannelRow { style: rowStyle }
    }
    ChannelRowStyle {
        id: rowStyle
        pane: root.controller
        colors: root.colors
        fontFamily: root.fontFamily
        onMenuRequested: (channelId, item, x, y) => root.openChannelMenu(channelId, item, x, y)
    }

    // The channel menu of every row, filled afresh for the row right-clicked, so its entries are those of the
    // moment and no row carries a menu of its own. Made at the first right click and kept: most shows of the
    // pane open no menu, and the menu costs its first frame more than any row.
    Loader {
        id: channelMenuLoader
        active: false
        sourceComponent: AppContextMenu {
            objectName: "channelMenu"
            direction: 10   // towards the bottom left
            menuWidth: 220
        }
    }
    // The community menu under the name: its entries are those of the moment it opens.
    property bool headerOpensMenu: !DialogHost.mobileBrowser
    // The banner's mobile-browser form (its edit corner).
    property bool mobileBrowser: DialogHost.mobileBrowser
    CommunityMenus {
        id: headerMenus
        header: true
        onScreenRequested: (what, id) => what === "invite" ? root.controller.invite()
                                         : what === "communitySettings" ? root.openCommunitySheet()
                                         : root.screenRequested(what, "")
        onCloseRequested: if (headerMenuLoader.item) headerMenuLoader.item.close()
    }
    Loader {
        id: headerMenuLoader
        active: false
        sourceComponent: AppContextMenu {
            objectName: "communityHeaderMenu"
            direction: 10   // towards the bottom left
            menuWidth: 220
        }
    }
    function toggleHeaderMenu() {
        headerMenuLoader.active = true
        const menu = headerMenuLoader.item
        if (menu.effectiveOpen) {
            menu.close()
            return
        }
        headerMenus.communityId = pane.communityId
        headerMenus.refresh()
        const out = []
        for (const e of headerMenus.headerEntries) {
            if (e.divider) {
                out.push({ isDivider: true })
                continue
            }
            const action = e.action
            out.push({ label: e.title, icon: e.glyph, dangerous: e.dangerous,
                       onTap: () => headerMenus.run(action) })
        }
        menu.items = out
        // Below the name, 4 under the bar.
        const p = communityTitle.mapToItem(menu, 34, 44 + 4)
        menu.openAtPointerPosition(p.x, p.y)
    }

    function openChannelMenu(channelId, item, x, y) {
        const out = []
        for (const e of pane.menuEntries(channelId)) {
            if (e.isDivider) {
                out.push({ isDivider: true })
                continue
            }
            const action = e.action
            const entry = { label: e.label, icon: e.icon, enabled: e.enabled,
                            onTap: () => pane.runMenuAction(channelId, action) }
            // A box that shows its state either way: a bare tick would leave "off" looking like no switch.
            if (e.checked !== undefined)
                entry.trailing = { kind: "checkbox", value: e.checked }
            out.push(entry)
        }
        channelMenuLoader.active = true
        const channelMenu = channelMenuLoader.item
        channelMenu.items = out
        const p = item.mapToItem(channelMenu, x, y)
        channelMenu.openAtPointerPosition(p.x, p.y)
    }

    // The banner over the list's top, collapsing to the 44 high bar.
    Rectangle {
        id: banner
        objectName: "communityBanner"
        visible: pane.view !== "empty"
        width: parent.width
        height: pane.view === "list" ? Math.max(44, root.width / 2 - list.scrollOffset) : 44
        readonly property real t: Math.min(1, Math.max(0, 1 - (height - 44) / Math.max(1, root.width / 2 - 44)))
        color: root.colors.primary02
        Image {
            anchors.fill: parent
            fillMode: Image.PreserveAspectCrop
            source: pane.bannerImage
            opacity: 1 - banner.t
            visible: pane.bannerImage.length > 0
        }
        Rectangle {
            anchors.fill: parent
            opacity: banner.t
            color: root.colors.schemesSurfaceContainerHomeList
        }
        // The member count over the banner, fading with it, raised by a faint copy a pixel below. Two plain texts
        // draw with the text program every frame has; a styled text would link one of its own.
        Text {
            x: 16
            y: 39
            opacity: 1 - banner.t
            visible: pane.view === "list"
            text: totalMembers.text
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: Qt.rgba(0, 0, 0, 0.08)
        }
        Text {
            objectName: "communityTotalMembers"
            x: 16
            y: 38
            opacity: 1 - banner.t
            visible: pane.view === "list"
            text: totalMembers.text
            font.family: Theme.controls.fontFamily
            font.pixelSize: 12
            color: root.colors.extendedColorsCommonColorsCommonWhite
            CommunityTotalMembers { id: totalMembers; communityId: pane.communityId }
        }
        Text {
            id: communityTitle
            objectName: "communityTitle"
            x: 16
            height: 44
            width: parent.width - 32
            verticalAlignment: Text.AlignVCenter
            elide: Text.ElideRight
            text: pane.communityName
            font.family: Theme.controls.fontFamily
            font.pixelSize: 16
            font.weight: Font.DemiBold
            color: banner.t > 0.5 ? root.colors.schemesOnSurface : "white"
            // The desktop opens the community menu under the name; other layouts the community sheet.
            TapHandler {
                onTapped: root.headerOpensMenu ? root.toggleHeaderMenu() : root.openCommunitySheet()
            }
        }
        Rectangle {
            anchors.bottom: parent.bottom
            width: parent.width
            height: 0.5
            opacity: banner.t
            color: root.colors.schemesDividerSubtle
        }
        // A manager's way to the banner settings, in a mobile browser only: a quarter circle in the bottom
        // right corner, fading with the banner.
        Item {
            objectName: "communityBannerEditCorner"
            visible: root.mobileBrowser && pane.canManageCommunity && pane.view === "list"
            anchors { right: parent.right; bottom: parent.bottom }
            width: 44
            height: 44
            clip: true
            opacity: 1 - banner.t
            Rectangle {
                x: 0
                y: 0
                width: 88
                height: 88
                radius: 44
                color: Qt.rgba(0, 0, 0, 0.3)
            }
            KvlIcon {
                x: 20
                y: 20
                codePoint: 62035
                size: 16
                color: root.colors.extendedColorsCommonColorsCommonWhite
            }
            TapHandler { onTapped: pane.openBannerSettings() }
        }
    }

    // "@NEW": the nearest row with an unread mention above (preferred) or below the visible part.
    readonly property string targetAbove: {
        root.revision
        return pane.view === "list" ? pane.edgeTarget(list.scrollOffset, list.height, true) : ""
    }
    readonly property string targetBelow: {
        root.revision
        return pane.view === "list" ? pane.edgeTarget(list.scrollOffset, list.height, false) : ""
    }
    function scrollTo(channelId, up) {
        const index = pane.rowIndexOf(channelId)
        if (index < 0)
            return
        const from = list.contentY
        list.positionViewAtIndex(index, up ? ListView.Beginning : ListView.End)
        const to = list.contentY - (up ? 44 : 0)  // up: just below the collapsed banner
        list.contentY = from
        scroll.index = index
        scroll.up = up
        scroll.from = from
        scroll.to = Math.max(list.originY, Math.min(to, list.originY + list.contentHeight - list.height))
        scroll.restart()
    }
    NumberAnimation {
        id: scroll
        property int index: -1
        property bool up: false
        target: list
        property: "contentY"
        duration: 300
        easing.type: Easing.OutCubic
        // The rows on the way were placed by estimate: settle on the row itself.
        onFinished: {
            list.positionViewAtIndex(index, up ? ListView.Beginning : ListView.End)
            if (up)
                list.contentY = Math.max(list.originY, list.contentY - 44)
        }
    }

    // The indicators are made only while they point somewhere.
    Loader {
        active: root.targetAbove !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        y: 48
        sourceComponent: UnreadEdgeIndicator {
            objectName: "unreadAbove"
            pressHandler: () => root.scrollTo(root.targetAbove, true)
        }
    }
    Loader {
        active: root.targetBelow !== ""
        anchors.horizontalCenter: parent.horizontalCenter
        anchors.bottom: parent.bottom
        anchors.bottomMargin: 4
        sourceComponent: UnreadEdgeIndicator {
            objectName: "unreadBelow"
            pressHandler: () => root.scrollTo(root.targetBelow, false)
        }
    }
}
