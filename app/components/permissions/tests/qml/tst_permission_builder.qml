import QtQuick
import QtTest
import Korvella.Testing
import Korvella.Components
import Korvella.PermissionGateTest

Item {
    id: root
    width: 300
    height: 300

    Component {
        id: gateComponent
        PermissionBuilder {
            width: 200
            Rectangle { objectName: "inside"; width: 200; height: 40 }
        }
    }

    KorvellaTestCase {
        name: "PermissionBuilder"
        when: windowShown

        function gate(props) {
            const g = createTemporaryObject(gateComponent, root, props)
            verify(g)
            return g
        }

        function cleanup() { PermissionGateTest.setEveryone([Permission.ManageCommunity, Permission.SendContent]) }

        function test_anyListedPermission_data() {
            return [
                { tag: "one held", permissions: [Permission.ManageCommunity], granted: true },
                { tag: "any of several", permissions: [Permission.ManageRoles, Permission.SendContent], granted: true },
                { tag: "none held", permissions: [Permission.ManageRoles, Permission.BanMembers], granted: false },
                { tag: "no permission asked", permissions: [], granted: false },
            ]
        }
        function test_anyListedPermission(data) {
            const g = gate({ communityId: "m", permissions: data.permissions })
            compare(g.granted, data.granted)
            compare(g.test(), data.granted)
        }

        function test_testPerBit() {
            const g = gate({ communityId: "m", permissions: [Permission.ManageRoles] })
            verify(g.test(Permission.ManageCommunity))
            verify(g.test(Permission.SendContent))
            verify(!g.test(Permission.ManageRoles))
            verify(!g.test(Permission.Administrator))
        }

        function test_roleChangeFlipsTheContent() {
            const g = gate({ communityId: "m", permissions: [Permission.ManageRoles], hideWhenDenied: true })
            verify(!g.visible)
            compare(g.implicitHeight, 0)
            PermissionGateTest.setEveryone([Permission.ManageRoles])
            tryVerify(() => g.granted, 10000)
            verify(g.visible)
            compare(g.implicitHeight, 40)
            PermissionGateTest.setEveryone([])
            tryVerify(() => !g.granted, 10000)
            compare(g.implicitHeight, 0)
        }

        function test_contexts_data() {
            return [
                { tag: "owner", props: { communityId: "own" }, granted: true },
                { tag: "community not held", props: { communityId: "gone" }, granted: false },
                { tag: "no ids", props: {}, granted: false },
                { tag: "conversation channel", props: { channelId: "dm1" }, granted: true },
                { tag: "held channel", props: { channelId: "mt", communityId: "m" }, granted: true },
                { tag: "channel not held", props: { channelId: "nope", communityId: "m" }, granted: false },
            ]
        }
        function test_contexts(data) {
            const props = Object.assign({ permissions: [Permission.ManageCommunity] }, data.props)
            compare(gate(props).granted, data.granted)
        }

        function test_gatesOfOneKeyShareOneSubscription() {
            const before = PermissionGateTest.subscriptions()
            const gates = []
            for (let i = 0; i < 20; ++i) gates.push(gate({ communityId: "m", permissions: [Permission.ManageRoles] }))
            compare(PermissionGateTest.subscriptions(), before + 1)
            PermissionGateTest.setEveryone([Permission.ManageRoles])
            tryVerify(() => gates.every(g => g.granted), 10000)
            for (const g of gates) g.destroy()
            tryVerify(() => PermissionGateTest.subscriptions() === before, 10000, "released with the last gate")
        }
    }
}
