// The partner's picture. Made by the row's DmRowItem only while shown, as its child.
import QtQuick

DmRowAvatar {
    readonly property Item from: parent
    userId: from ? from.userId : ""
    size: from ? from.avatarSize : 36
}
