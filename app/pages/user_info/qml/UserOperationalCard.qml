// The contact buttons of another user's card: message, voice and video call, and the friend request.
import QtQuick
import Korvella.Design
import Korvella.L10n

AppIconButtonLayout {
    id: root
    objectName: "userOperationalCard"
    required property QtObject controller
    readonly property var buttons: controller.card.buttons || ({})
    variant: ButtonStyle.IconButtonVariant.Outlined
    size: ButtonStyle.ButtonSize.Medium
    items: {
        const b = root.buttons
        const out = [
            { glyph: 0xF1C0, label: Tr.profileMessages, tapHandler: b.message ? () => root.controller.message() : null },
            { glyph: 0xF19D, label: Tr.userInfoVoiceCall, tapHandler: b.calls ? () => root.controller.call(false) : null },
            { glyph: 0xF1AB, label: Tr.userInfoVideoCall, tapHandler: b.calls ? () => root.controller.call(true) : null }
        ]
        if (b.friend) {
            const e = { glyph: b.friend === "processing" ? 0xF224 : 0xF16C,
                        label: b.friend === "processing" ? Tr.profileProcessing : Tr.profileAddFriend,
                        tapHandler: b.friendEnabled ? () => root.controller.friendAction() : null }
            if (b.friendEnabled) {
                e.iconColor = Theme.tokens.colors.primary02
                e.labelColor = Theme.tokens.colors.primary02
            }
            out.push(e)
        }
        return out
    }
}
