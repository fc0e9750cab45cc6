import QtQuick
import Korvella.Design
import Korvella.Components

Rectangle {
    width: 560
    height: 300
    color: Theme.tokens.colors.background02
    Column {
        x: 16; y: 16
        spacing: 12
        Row {
            spacing: 8
            RealtimeAvatar { userId: "1"; size: 32; showUserInfoOnTap: false }
            RealtimeNickname { objectName: "reservedName"; userId: "1"; showUserInfoOnTap: false; communityId: "c1" }
        }
        Row {
            spacing: 8
            RealtimeAvatar { userId: "7"; size: 32; showUserInfoOnTap: true }
            RealtimeNickname { objectName: "annInCommunity"; userId: "7"; communityId: "c1"; showUserInfoOnTap: true }
            RealtimeNickname { userId: "7"; showUserInfoOnTap: false; nameTransform: (n) => "@" + n }
        }
        Row {
            spacing: 8
            RealtimeAvatar { userId: "700"; size: 32; showUserInfoOnTap: false }
            RealtimeNickname { userId: "700"; showUserInfoOnTap: false }
            RealtimeAvatar { userId: "701"; size: 32; showUserInfoOnTap: false }
            RealtimeNickname { userId: "701"; showUserInfoOnTap: false; tagSpacing: 8 }
        }
        Row {
            spacing: 8
            RealtimeAvatar { userId: "9"; size: 32; showUserInfoOnTap: false }
            RealtimeNickname { userId: "9"; showUserInfoOnTap: false }
            RealtimeUsername { userId: "7" }
            RealtimeRoleName { objectName: "everyoneRole"; roleId: "c1" }
            RealtimeRoleName { roleId: "high" }
        }
        AvatarStack { objectName: "stack8"; userIds: ["7", "9", "700", "701", "7", "9", "700", "701"] }
        AvatarStack { objectName: "stack9"; userIds: ["7", "9", "700", "701", "7", "9", "700", "701", "7"] }
        AvatarStack { objectName: "stack1"; userIds: ["7"] }
    }
}
