// The profile card of one user or bot. Desktop form, 320 wide: head, self-introduction, the bot's app and
// commands or the contact buttons and notes, the recommendation entry, the roles and "Edit information". The
// phone browser's form (a sheet): head, the bot's buttons, the introduction (its full text in a dialog), notes,
// contact buttons, and the body of content and moderation sections.
import QtQuick
import Korvella.Design
import Korvella.L10n
import Korvella.Components
import Korvella.Im.Input
import Korvella.Home.MemberList
import Korvella.UserInfo

Item {
    id: root
    objectName: "userInfoSheet"
    required property string userId
    property string communityId: ""
    property string channelId: ""
    property var moreItems: []
    property int index: -1
    // On a phone the sheet's "more" offers the actions on the user, read again whenever the card changes; the ones
    // that lead elsewhere close the card first.
    readonly property var userOptions: {
        if (!mobile || ctl.state !== "ready" || !card.header)
            return []
        const user = userId, channel = channelId, community = communityId
        return UserContextMenuController.infoOptions(user, channel, community, true).map((e) => Object.assign({}, e, {
            onTap: () => {
                if (e.action === "editRemarks" || e.action === "block" || e.action === "unblock")
                    root.closeRequested()
                UserContextMenuController.runInfoOption(user, channel, community, true, e.action)
            } }))
    }
    property bool mobile: DialogHost.mobileBrowser
    // The host hides the card when an action leaves it; closedWith carries the card's result (the index of a
    // removed member).
    signal closeRequested()
    signal closedWith(var result)
    readonly property QtObject controller: ctl
    readonly property var card: ctl.card
    readonly property var sections: card.sections || ({})
    property bool introExpanded: false
    // The surface the card sits on: the dialog's, or the popover's rounded one.
    property color surfaceColor: Theme.tokens.colors.background01
    property real surfaceRadius: 0
    implicitWidth: mobile ? 375 : 320
    implicitHeight: ctl.state === "ready" ? Math.min(mobile ? 1200 : 700, body.implicitHeight + 16) : 300

    Rectangle {
        anchors.fill: parent
        color: root.surfaceColor
        radius: root.surfaceRadius
    }
    UserInfoSheetController {
        id: ctl
        userId: root.userId
        communityId: root.communityId
        channelId: root.channelId
        onCloseRequested: root.closeRequested()
    }
    UserInfoSectionsController {
        id: sec
        userId: root.mobile ? root.userId : ""
        communityId: root.communityId
        channelId: root.channelId
        index: root.index
        onCloseRequested: (result) => root.closedWith(result)
        onMuteFormRequested: (user, community) => {
            const shown = muteForm.open(user)
            if (shown)
                shown.finished.connect(() => sec.muteFormClosed())
        }
    }
    MemberListController { id: muteHost; communityId: root.communityId }
    MuteMemberLauncher { id: muteForm; controller: muteHost }
    SelfIntroductionDialog { id: selfIntroduction }
    RemarkDialogLauncher { id: remark }
    function editRemark() {
        root.closeRequested()
        remark.open(root.userId)
    }

    Loader {
        anchors.fill: parent
        active: ctl.state === "loading"
        sourceComponent: UserInfoSheetShimmer {}
    }
    BadConnectionWidget {
        objectName: "userInfoSheetFailed"
        anchors.fill: parent
        visible: ctl.state === "failed"
        size: "small"
        reload: () => ctl.reload()
    }

    Flickable {
        anchors.fill: parent
        visible: ctl.state === "ready"
        contentHeight: body.implicitHeight + 16
        clip: true
        boundsBehavior: Flickable.StopAtBounds
        Column {
            id: body
            width: parent.width
            spacing: 12
            UserHeaderCard {
                width: parent.width
                userId: root.userId
                header: root.card.header || ({})
                moreItems: root.mobile ? root.userOptions : root.moreItems
                mobile: root.mobile
                onEditRemarkRequested: root.editRemark()
                onEditProfileRequested: ctl.editInformation()
                onEditAvatarRequested: ctl.editAvatar()
            }
            BotOperationsWidget {
                visible: root.mobile && !!root.card.header && !!root.card.header.bot
                width: parent.width
                sections: sec
                onAddApp: ctl.addApp()
                onMessage: ctl.message()
            }
            ExpandableText {
                objectName: "userInfoIntroduction"
                x: 16
                width: parent.width - 32
                text: root.card.introduction || ""
                maxLines: 2
                fontSize: 14
                textColor: Theme.tokens.colors.text02
                expandLabel: Tr.userInfoExpand
                collapseLabel: Tr.userInfoCollapse
                expanded: root.introExpanded
                // On a phone the full text opens in a dialog and the card's text stays folded.
                onExpandedChanged: {
                    if (root.mobile && expanded) {
                        expanded = false
                        selfIntroduction.open(root.card.rawIntroduction || "")
                        return
                    }
                    root.introExpanded = expanded
                }
            }
            AppFilledButton {
                objectName: "userInfoAddApp"
                visible: !root.mobile && !!root.sections.addApp
                x: 16
                label: Tr.botAppAdd
                glyph: 0xF215
                pressHandler: () => ctl.addApp()
            }
            Loader {
                x: 16
                width: parent.width - 32
                active: !root.mobile && !!root.sections.botCommands
                visible: active
                sourceComponent: UserInfoBotCommandsSection {
                    objectName: "userInfoBotCommands"
                    botId: root.userId
                    communityId: root.communityId
                    channelId: root.channelId
                    joined: !!root.sections.joined
                    sheetHost: root.Window.window ? root.Window.window.contentItem : null
                    onLeaving: root.closeRequested()
                }
            }
            Rectangle {
                visible: !!root.sections.divider
                x: 16
                width: parent.width - 32
                height: 1
                color: Theme.tokens.colors.border01
            }
            UserFriendsNotesCard {
                visible: !!root.sections.notes
                width: parent.width
                notes: root.card.notes || ""
                maxLines: 1
                prefix: true
                chevron: true
                onTapped: root.editRemark()
            }
            UserOperationalCard {
                visible: !!root.sections.operational
                x: 16
                width: parent.width - 32
                controller: ctl
            }
            UserSharedInfo {
                objectName: "userInfoRecommend"
                visible: !!root.sections.recommend
                width: parent.width
                mobile: root.mobile
                entries: visible ? [{ label: Tr.memberMenuRecommend, name: "recommend", action: () => ctl.recommend() }]
                                 : []
            }
            UserAccountDeleted {
                visible: !!root.sections.accountDeleted && !(root.mobile && root.card.header.bot)
                width: parent.width
                mobile: root.mobile
            }
            UserRolesCard {
                visible: !root.mobile && !!root.sections.roles
                x: 16
                width: parent.width - 32
                roles: root.card.roles || []
            }
            AppOutlinedButton {
                objectName: "userInfoEditInformation"
                visible: !root.mobile && !!root.sections.editInformation
                x: 16
                width: parent.width - 32
                label: Tr.profileEditInformation
                glyph: 0xF12F
                pressHandler: () => ctl.editInformation()
            }
            Loader {
                width: parent.width
                active: root.mobile && ctl.state === "ready"
                visible: active
                sourceComponent: UserInfoSheetMobileBody {
                    sections: sec
                    card: root.card
                    communityId: root.communityId
                    channelId: root.channelId
                    onLeaving: root.closeRequested()
                }
            }
        }
    }
}
