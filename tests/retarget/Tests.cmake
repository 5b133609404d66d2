# The Mannequin content, the IK Rig and IK Retargeter assets, and the batch retarget of an
# Animation Blueprint with its sequences onto another skeleton, played in the host.
get_property(qv_host_modules GLOBAL PROPERTY QV_HOST_MODULES)
qv_test_executable(RetargetTests DIRS retarget LINK ${qv_host_modules})
